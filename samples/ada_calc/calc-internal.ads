--  What only the calculator's own units see.
private package Calc.Internal is

   Steps : Natural := 0;

   procedure Count_Step;

end Calc.Internal;
