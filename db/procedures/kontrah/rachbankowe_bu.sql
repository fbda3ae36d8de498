CREATE OR REPLACE TRIGGER rachbankowe_bu BEFORE UPDATE ON rachbankowe FOR EACH ROW
  -- An account moves away from the counterparty that owns it only for a
  -- session person with level 3 of "K_RACHUNKI_BN" (also when a statement
  -- of the program's account bypasses the editor), and every move leaves
  -- two activity-log entries of the bank accounts' place: one under the
  -- previous owner, one under the new one. Giving an account without an
  -- owner its first owner is no move.
BEGIN
  DECLARE v_ip VARCHAR(255) DEFAULT SUBSTRING_INDEX(USER(), '@', -1);
  IF OLD.kontrGUID <> '' AND NOT (BINARY NEW.kontrGUID <=> BINARY OLD.kontrGUID) THEN
    CALL _sys_check_right('K_RACHUNKI_BN', 3);
    INSERT INTO @AUTH@.log_entries (miejsce, czynnosc, GUIDlink, table_link, ip, useridn, info)
    VALUES (5220, 3, OLD.kontrGUID, 'rachbankowe', v_ip, '', 'Zmiana kontrahenta w rachunku bankowym'),
           (5220, 3, NEW.kontrGUID, 'rachbankowe', v_ip, '', 'Zmiana kontrahenta w rachunku bankowym');
  END IF;
END
