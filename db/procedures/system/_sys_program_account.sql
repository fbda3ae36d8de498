CREATE OR REPLACE FUNCTION _sys_program_account()
  RETURNS INT
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- Whether this connection's account works with the program's role
  -- "<database>_program": a session's account, or any account given the role
  -- by hand. The server's administrators and the loader, which hold the role
  -- with its admin option or not at all, are not. The account is the one the
  -- server authenticated (USER()), never a value the client sets; a role
  -- cannot be read inside a trigger or a definer's routine. Only the
  -- program's accounts and the owners (_sys_owner_accounts) may write what
  -- the callers guard, so every account but an owner's counts as the
  -- program's; the server's role table is not read here, since a system
  -- table locked in a transaction makes a later SAVEPOINT fail.
BEGIN
  RETURN NOT EXISTS (SELECT 1 FROM @AUTH@._sys_owner_accounts WHERE User = SUBSTRING_INDEX(USER(), '@', 1));
END
