CREATE OR REPLACE TRIGGER zapisy_guard_bi BEFORE INSERT ON zapisy FOR EACH ROW
  -- A line a program account writes is temporary and unnumbered (only the
  -- ledger's routines post, close and number lines), of a kind 0..4 that
  -- follows the sign of its amount, judged by _fk_zapisy_guard (right,
  -- account, open date); its author and off-balance mark are the server's.
  -- The owners' accounts and an open road of a ledger routine are not held.
BEGIN
  DECLARE v_off INT;
  DECLARE v_login VARCHAR(50);
  SET NEW.rodzaj_fk = _fk_rodzaj_wg_znaku(NEW.rodzaj_fk, NEW.kwota);
  IF _sys_program_account() AND NOT _fk_zapisy_road_open() THEN
    IF NEW.status <> 0 OR NEW.nr_dekretu <> 0 OR NEW.nr_pozycji <> 0 THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Zapis księgowy zapisuje się jako tymczasowy: księguje, zamyka i numeruje go tylko serwer.';
    END IF;
    CALL _fk_zapisy_guard('I', NEW.rok, NEW.data_dowodu, NEW.Czy_Korekta, NEW.data_korekty, NEW.konto, NEW.uid,
                          v_off, v_login);
    SET NEW.pozabilans = IFNULL(v_off, 0), NEW.uid = v_login;
  END IF;
END
