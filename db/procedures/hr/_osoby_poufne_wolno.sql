CREATE OR REPLACE FUNCTION _osoby_poufne_wolno()
  RETURNS INT
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- Whether this connection reads and writes the persons' confidential data
  -- (osoby_poufne, osoby_poufne_zapisz): a logged session whose user has a
  -- level above 0 of "HR_SECURE_DATA_ACCESS" (administrators hold every
  -- right), or the database's owner (the loader's and the server
  -- administrator's account, which hold the program's role with its admin
  -- option; _sys_owner_accounts). No other account: not a session's account without the right,
  -- the statements' accounts nor a workstation's. The account is the one the
  -- server authenticated (USER()).
BEGIN
  RETURN _sys_right_level('HR_SECURE_DATA_ACCESS') > 0
      OR EXISTS (SELECT 1 FROM @AUTH@._sys_owner_accounts WHERE User = SUBSTRING_INDEX(USER(), '@', 1));
END
