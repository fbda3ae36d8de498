CREATE OR REPLACE FUNCTION _closing_dates_denied()
  RETURNS INT
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- Whether this connection may not change the closing dates and their
  -- control: its account works with the program's role
  -- (_sys_program_account) and its session's user has no level above 0 of
  -- "UstawianieGranicznejDatyEdycjiDokumentow" (administrators hold every
  -- right).
  -- Internal: used by the closing dates' triggers and routine (not granted).
BEGIN
  RETURN _sys_program_account() AND _sys_right_level('UstawianieGranicznejDatyEdycjiDokumentow') <= 0;
END
