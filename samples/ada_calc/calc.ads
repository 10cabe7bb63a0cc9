--  A small calculator: values, the operations on them and the error they raise.
package Calc is

   type Value is range -1_000_000 .. 1_000_000;

   Overflow_Error : exception;

   function Add (Left, Right : Value) return Value;
   function Multiply (Left, Right : Value) return Value;
   procedure Accumulate (Total : in out Value; Step : in Value);
   procedure Reset (Total : out Value);

private

   Limit : constant Value := 999_999;

end Calc;
