--  Named memory cells of the calculator.
package Calc.Registers is

   type Register is (A, B, C);

   procedure Store (Into : in Register; Item : in Value);
   function Recall (From : Register) return Value;
   procedure Clear;

end Calc.Registers;
