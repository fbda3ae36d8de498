CREATE OR REPLACE FUNCTION _fk_data_otwarta(p_data DATE)
  RETURNS INT
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- Whether ledger lines may be dated p_data: the fiscal year whose
  -- DataBO..DataBZ holds the date (the highest when two do) is closed up to
  -- its DataZamkniecia and open after it up to the end of the month lying
  -- miesiace_otwarte months after the closing month, never after DataBZ. A
  -- year without a closing date has nothing open, as the program shows it.
  -- Internal (not granted).
BEGIN
  DECLARE v_ok INT DEFAULT 0;
  IF p_data IS NULL THEN
    RETURN 0;
  END IF;
  SELECT p_data > datazamkniecia
         AND p_data <= LEAST(IFNULL(databz, p_data),
                             LAST_DAY(DATE_ADD(datazamkniecia, INTERVAL miesiace_otwarte MONTH)))
    INTO v_ok
    FROM @AUTH@.lata_obrachunkowe WHERE p_data BETWEEN databo AND databz ORDER BY idn DESC LIMIT 1;
  RETURN IFNULL(v_ok, 0);
END
