CREATE OR REPLACE TRIGGER zapisy_guard_bd BEFORE DELETE ON zapisy FOR EACH ROW
  -- Only a temporary line is deleted by a program account, judged as it
  -- stands (_fk_zapisy_guard); a ledger routine's road and the owners'
  -- accounts are not held.
BEGIN
  DECLARE v_off INT;
  DECLARE v_login VARCHAR(50);
  IF _sys_program_account() AND NOT _fk_zapisy_road_open() THEN
    IF OLD.status <> 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zapis zaksięgowany lub zamknięty nie podlega usunięciu.';
    END IF;
    CALL _fk_zapisy_guard('D', OLD.rok, OLD.data_dowodu, OLD.Czy_Korekta, OLD.data_korekty, OLD.konto, OLD.uid,
                          v_off, v_login);
  END IF;
END
