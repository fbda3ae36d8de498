CREATE OR REPLACE TRIGGER zlec_guard_bd BEFORE DELETE ON zlec FOR EACH ROW
-- A cost order or contract deleted: the right's level 5 (_zlec_guard); a
-- cost order any document names (a deleted one too) stays, and so does a
-- contract cost orders belong to (for the program's accounts).
BEGIN
  DECLARE v_nr VARCHAR(50) DEFAULT OLD.nr_zlecenia;
  DECLARE v_kontrakt VARCHAR(38) DEFAULT OLD.KontraktGUID;
  DECLARE v_case VARCHAR(38) DEFAULT OLD.case_GUID;
  DECLARE v_docs INT DEFAULT 0;
  CALL _zlec_guard('DELETE', OLD.GUID, OLD.Rodzaj, v_nr, OLD.nr_zlecenia, OLD.rodzaj_kosztu, v_kontrakt, v_case);
  -- The shared lock on the key's range holds off a document being saved
  -- with the order meanwhile. The owner's maintenance is not held.
  IF _sys_program_account() THEN
    SELECT COUNT(*) INTO v_docs FROM @AUTH@.opng o WHERE o.zlecenieGUID = OLD.GUID LOCK IN SHARE MODE;
    IF v_docs > 0
       OR (OLD.Rodzaj = 1 AND EXISTS (SELECT 1 FROM @AUTH@.zlec z WHERE z.KontraktGUID = OLD.GUID AND z.GUID <> OLD.GUID)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie można usunąć tej pozycji gdyż jest używana.';
    END IF;
  END IF;
END
