CREATE OR REPLACE TRIGGER zapisy_guard_bu BEFORE UPDATE ON zapisy FOR EACH ROW
  -- A posted or closed line stays as it is, and a temporary one stays
  -- temporary and unnumbered, unless a ledger routine's road is open; a
  -- temporary line is judged as it was and as it becomes (_fk_zapisy_guard)
  -- and keeps its author. The kind follows the sign of the amount.
  -- The owners' accounts are not held.
BEGIN
  DECLARE v_off INT;
  DECLARE v_login VARCHAR(50);
  SET NEW.rodzaj_fk = _fk_rodzaj_wg_znaku(NEW.rodzaj_fk, NEW.kwota);
  IF _sys_program_account() AND NOT _fk_zapisy_road_open() THEN
    IF OLD.status <> 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zapis zaksięgowany lub zamknięty nie podlega zmianom.';
    END IF;
    IF NEW.status <> 0 OR NEW.nr_dekretu <> 0 OR NEW.nr_pozycji <> 0 THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Zapis księgowy zapisuje się jako tymczasowy: księguje, zamyka i numeruje go tylko serwer.';
    END IF;
    CALL _fk_zapisy_guard('U', OLD.rok, OLD.data_dowodu, OLD.Czy_Korekta, OLD.data_korekty, OLD.konto, OLD.uid,
                          v_off, v_login);
    CALL _fk_zapisy_guard('N', NEW.rok, NEW.data_dowodu, NEW.Czy_Korekta, NEW.data_korekty, NEW.konto, OLD.uid,
                          v_off, v_login);
    SET NEW.pozabilans = IFNULL(v_off, 0), NEW.uid = OLD.uid;
  END IF;
END
