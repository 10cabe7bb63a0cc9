--  A worker task and the counter the workers share.
package Workers is

   task type Worker is
      entry Start (Count : in Natural);
      entry Stop;
   end Worker;

   protected Counter is
      procedure Increment;
      function Value return Natural;
   private
      Total : Natural := 0;
   end Counter;

end Workers;
