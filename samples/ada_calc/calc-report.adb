with Calc.Internal;

separate (Calc)
procedure Report (Total : in Value) is
begin
   if Internal.Steps > 0 then
      Internal.Count_Step;
   end if;
end Report;
