CREATE OR REPLACE TRIGGER osoby_ad AFTER DELETE ON osoby FOR EACH ROW
  -- A deleted person or group takes its group rows along: its own
  -- memberships and, for a group, those of its members in it. The rows live
  -- in the logon schema, which the program's role only reads; the trigger
  -- writes them with its definer's rights, in the deleting statement's
  -- transaction.
BEGIN
  DELETE FROM @AUTH@.grupy_osob WHERE osobaGUID = OLD.GUID OR grupaGUID = OLD.GUID;
END
