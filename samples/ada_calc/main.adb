with Calc;
with Calc.Registers;
with Stacks;
with Swap;
with Shapes;
with Workers;
use Calc;

procedure Main is

   package Value_Stacks is new Stacks (Item => Value, Size => 10);
   package Count_Stacks is new Stacks (Natural, 4);
   procedure Swap_Values is new Swap (Value);

   function Plus (Left, Right : Value) return Value renames Calc.Add;

   Total : Value := 0;
   Other : Value := 5;
   Square : Shapes.Square;

   procedure Show (Item : in Value) is
   begin
      Value_Stacks.Push (Item);
   end Show;

begin
   Accumulate (Total, 3);
   Total := Plus (Total, Other);
   Swap_Values (Total, Other);
   Show (Total);
   Count_Stacks.Push (Value_Stacks.Depth);
   Calc.Registers.Store (Calc.Registers.A, Multiply (Total, 2));
   Shapes.Move (Shapes.Shape (Square), 1, 1);
   Other := Value (Shapes.Total_Area (Square));
   Workers.Counter.Increment;
exception
   when Overflow_Error | Value_Stacks.Empty =>
      Reset (Total);
end Main;
