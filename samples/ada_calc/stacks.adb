package body Stacks is

   Items : array (1 .. Size) of Item;
   Top : Natural := 0;

   procedure Push (X : in Item) is
   begin
      Top := Top + 1;
      Items (Top) := X;
   end Push;

   function Pop return Item is
   begin
      if Top = 0 then
         raise Empty;
      end if;
      Top := Top - 1;
      return Items (Top + 1);
   end Pop;

   function Depth return Natural is
   begin
      return Top;
   end Depth;

end Stacks;
