CREATE OR REPLACE TRIGGER zlec_guard_bd BEFORE DELETE ON zlec FOR EACH ROW
-- A cost order or contract deleted: the right's level 5 (_zlec_guard).
BEGIN
  DECLARE v_nr VARCHAR(50) DEFAULT OLD.nr_zlecenia;
  DECLARE v_kontrakt VARCHAR(38) DEFAULT OLD.KontraktGUID;
  DECLARE v_case VARCHAR(38) DEFAULT OLD.case_GUID;
  CALL _zlec_guard('DELETE', OLD.GUID, OLD.Rodzaj, v_nr, OLD.nr_zlecenia, OLD.rodzaj_kosztu, v_kontrakt, v_case);
END
