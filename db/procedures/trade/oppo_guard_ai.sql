CREATE OR REPLACE TRIGGER oppo_guard_ai AFTER INSERT ON oppo FOR EACH ROW
-- A position is not added by the program's accounts to a document of a
-- closed period or a posted one against the documents' guard (_oppo_guard):
-- the refusal fails the statement, which takes its rows back. After the
-- insert, since the guard sets nothing in the new row: a table with a
-- trigger before inserts has every column left out read back after a
-- batch of new rows. The routines that insert many positions at once
-- (oppo_wstaw_nowe, the edit copy's apply _ng_e_apply_positions) ask the
-- guard once for the headers their rows name, around their insert alone
-- (the deferral of oppo_bulk_seq).
BEGIN
  IF IFNULL(LASTVAL(@AUTH@.oppo_bulk_seq) % 2, 0) = 0 THEN
    CALL _oppo_guard(NEW.idnoper, NEW.GUIDNg);
  END IF;
END
