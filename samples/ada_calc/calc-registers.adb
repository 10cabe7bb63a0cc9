package body Calc.Registers is

   Cells : array (Register) of Value := (others => 0);

   procedure Store (Into : in Register; Item : in Value) is
   begin
      Cells (Into) := Item;
   end Store;

   function Recall (From : Register) return Value is
   begin
      return Cells (From);
   end Recall;

   procedure Clear is
   begin
      for R in Register loop
         Reset (Cells (R));
      end loop;
   end Clear;

end Calc.Registers;
