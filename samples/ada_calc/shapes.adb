package body Shapes is

   function Area (S : Shape) return Integer is
   begin
      return 0;
   end Area;

   procedure Move (S : in out Shape; DX, DY : in Integer) is
   begin
      S.X := S.X + DX;
      S.Y := S.Y + DY;
   end Move;

   function Area (S : Square) return Integer is
   begin
      return S.Side * S.Side;
   end Area;

   function Area (S : Rectangle) return Integer is
   begin
      return S.Side * S.Width;
   end Area;

   function Total_Area (S : Shape'Class) return Integer is
   begin
      return Area (S);
   end Total_Area;

end Shapes;
