CREATE OR REPLACE PROCEDURE _numdok_take(IN p_table VARCHAR(20), IN p_rodzaj INT, IN p_series INT, IN p_year INT,
                                         IN p_pass_over INT, OUT p_nr INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Takes the next number of a series (numdok_taken: the table's name
  -- numdok or numwewn, the numbering kind, the series' warehouse group or 1,
  -- the year or 0) in the caller's transaction and answers it in p_nr. The
  -- kind must be one of operdoc and the series 1, a warehouse or group of
  -- Magazyny (or, for the cash kinds 20-22, their cash desk; 0 for the
  -- contract kinds of group 16): no series is made for what does not exist.
  -- The number is taken as _number_take takes it: the row inserted, a
  -- number given or held passed over, nothing locked by a read; p_pass_over
  -- 0 (a caller inside a function or trigger) waits for a held number as
  -- any statement waits for a lock.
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
  CALL _number_take(0, p_table, p_rodzaj, p_series, '', p_year, p_pass_over, p_nr);
END
