--  Package Ada.Tags (Ada 95): the tags of tagged types (specification only).

package Ada.Tags is

   type Tag is private;

   function Expanded_Name (T : Tag) return String;
   function External_Tag (T : Tag) return String;
   function Internal_Tag (External : String) return Tag;

   Tag_Error : exception;

private

   type Tag is mod 18_446_744_073_709_551_616;

end Ada.Tags;
