package body Workers is

   task body Worker is
      Times : Natural := 0;
   begin
      accept Start (Count : in Natural) do
         Times := Count;
      end Start;
      for I in 1 .. Times loop
         Counter.Increment;
      end loop;
      accept Stop;
   end Worker;

   protected body Counter is

      procedure Increment is
      begin
         Total := Total + 1;
      end Increment;

      function Value return Natural is
      begin
         return Total;
      end Value;

   end Counter;

end Workers;
