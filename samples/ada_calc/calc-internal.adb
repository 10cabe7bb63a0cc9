package body Calc.Internal is

   procedure Count_Step is
   begin
      Steps := Steps + 1;
   end Count_Step;

end Calc.Internal;
