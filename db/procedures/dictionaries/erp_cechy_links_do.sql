CREATE OR REPLACE PROCEDURE erp_cechy_links_do(
  p_action VARCHAR(50), p_tables VARCHAR(250), p_nazwa VARCHAR(100), p_text1 VARCHAR(250), p_text2 VARCHAR(250),
  p_flag VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Feature classes and the tables they apply to:
  --  'CREATE': a new class named p_nazwa for the tables p_tables (each name
  --    followed by ";"); answers one row, IDN the new class's number.
  -- p_text1, p_text2 and p_flag are not used by 'CREATE'. Only a connection
  -- with a logged program session may call it.
BEGIN
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF p_action = 'CREATE' THEN
    SET p_nazwa = TRIM(IFNULL(p_nazwa, ''));
    IF p_nazwa = '' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie podano nazwy klasy!';
    END IF;
    INSERT INTO erp_cechy_def (nazwa, kontekst_tabel) VALUES (p_nazwa, IFNULL(p_tables, ''));
    SELECT LAST_INSERT_ID() AS IDN;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja procedury erp_cechy_links_do.';
  END IF;
END
