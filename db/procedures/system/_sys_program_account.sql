CREATE OR REPLACE FUNCTION _sys_program_account()
  RETURNS INT
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- Whether this connection's account works with the program's role
  -- "<database>_program": a session's account, or any account given the role
  -- by hand. The server's administrators and the loader, which hold the role
  -- with its admin option or not at all, are not. The account is the one the
  -- server authenticated (USER()), never a value the client sets; a role
  -- cannot be read inside a trigger or a definer's routine, so the server's
  -- role grants are.
BEGIN
  RETURN EXISTS (SELECT 1 FROM mysql.roles_mapping
                  WHERE User = SUBSTRING_INDEX(USER(), '@', 1) AND Role = CONCAT(DATABASE(), '_program')
                    AND Admin_option <> 'Y');
END
