CREATE OR REPLACE PROCEDURE _numdok_series_check(IN p_table VARCHAR(20), IN p_rodzaj INT, IN p_series INT,
                                                 IN p_year INT)
  READS SQL DATA SQL SECURITY DEFINER
  -- Refuses a series of the documents' numbers (numdok_taken) that does not
  -- exist: the table's name numdok or numwewn, a kind of operdoc, the series
  -- 1, a warehouse or group of Magazyny (or, for the cash kinds 20-22, their
  -- cash desk; 0 for the contract kinds of group 16), the year 0 or
  -- 1900-2999. A save's numbers are checked with the header's checks
  -- (_opng_number_check), before any series is held, so a series taken
  -- waits for no read of these tables.
  -- Internal: called by the saves' numbering routines only (not granted).
BEGIN
  IF p_table IS NULL OR p_table NOT IN ('numdok', 'numwewn') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'numdok_draw: nieznana tabela liczników.';
  END IF;
  IF p_rodzaj IS NULL OR p_series IS NULL OR p_year IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'numdok_draw: brak rodzaju lub magazynu serii.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.operdoc WHERE rodzaj = p_rodzaj)
     OR NOT (p_series = 1 OR (p_rodzaj IN (20, 21, 22) AND p_series > 0)
             OR (p_series = 0 AND EXISTS (SELECT 1 FROM @AUTH@.operdoc WHERE rodzaj = p_rodzaj
                                                                           AND MOD(MOD(grupa, 128) + 128, 128) = 16))
             OR EXISTS (SELECT 1 FROM @AUTH@.Magazyny WHERE IdnMagazynu = p_series OR grupa = p_series))
     OR NOT (p_year = 0 OR p_year BETWEEN 1900 AND 2999) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej serii numeracji dokumentów.';
  END IF;
END
