with Calc.Internal;

package body Calc is

   procedure Report (Total : in Value) is separate;

   function Checked (Result : Integer) return Value is
   begin
      if Result > Integer (Limit) or else Result < -Integer (Limit) then
         raise Overflow_Error;
      end if;
      return Value (Result);
   end Checked;

   function Add (Left, Right : Value) return Value is
   begin
      return Checked (Integer (Left) + Integer (Right));
   end Add;

   function Multiply (Left, Right : Value) return Value is
      Product : Integer := 0;
      procedure Step (Times : in Integer) is
      begin
         for I in 1 .. Times loop
            Product := Product + Integer (Left);
         end loop;
      end Step;
   begin
      Step (Integer (Right));
      return Checked (Product);
   end Multiply;

   procedure Accumulate (Total : in out Value; Step : in Value) is
   begin
      Total := Add (Total, Step);
      Internal.Count_Step;
   exception
      when Overflow_Error =>
         Report (Total);
         Reset (Total);
   end Accumulate;

   procedure Reset (Total : out Value) is
   begin
      Total := 0;
   end Reset;

end Calc;
