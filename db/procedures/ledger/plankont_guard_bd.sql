CREATE OR REPLACE TRIGGER plankont_guard_bd BEFORE DELETE ON plankont FOR EACH ROW
  -- Deleting an account needs level 5 of the chart's right; an account with
  -- sub-accounts is never deleted by the program's accounts, one named by
  -- ledger lines of its year only by an administrator (_plankont_guard).
BEGIN
  IF OLD.dzieci > 0 AND _sys_program_account() THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie można usuwać kont mających analitykę';
  END IF;
  CALL _plankont_guard(5, OLD.Rok, OLD.symbol, 'Nie można usunąć konta używanego w zapisach księgowych');
END
