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
  CALL _numdok_series_check(p_table, p_rodzaj, p_series, p_year);
  CALL _number_take(0, p_table, p_rodzaj, p_series, '', p_year, p_pass_over, p_nr);
END
