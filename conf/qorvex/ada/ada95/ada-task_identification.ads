--  Package Ada.Task_Identification (Ada 95): the identities of tasks (specification only).

package Ada.Task_Identification is

   type Task_Id is private;
   Null_Task_Id : constant Task_Id;

   function "=" (Left, Right : Task_Id) return Boolean;

   function Image (T : Task_Id) return String;
   function Current_Task return Task_Id;
   procedure Abort_Task (T : in Task_Id);

   function Is_Terminated (T : Task_Id) return Boolean;
   function Is_Callable (T : Task_Id) return Boolean;

private

   type Task_Id is mod 18_446_744_073_709_551_616;
   Null_Task_Id : constant Task_Id := 0;

end Ada.Task_Identification;
