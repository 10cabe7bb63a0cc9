--  Shapes whose area each kind computes its own way.
package Shapes is

   type Shape is tagged record
      X, Y : Integer := 0;
   end record;

   function Area (S : Shape) return Integer;
   procedure Move (S : in out Shape; DX, DY : in Integer);

   type Square is new Shape with record
      Side : Integer := 1;
   end record;

   function Area (S : Square) return Integer;

   type Rectangle is new Square with record
      Width : Integer := 1;
   end record;

   function Area (S : Rectangle) return Integer;

   function Total_Area (S : Shape'Class) return Integer;

end Shapes;
