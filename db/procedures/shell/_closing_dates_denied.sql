CREATE OR REPLACE FUNCTION _closing_dates_denied()
  RETURNS INT
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- Whether this connection may not change the closing dates and their
  -- control: its account works with the program's role (a session's
  -- account; the server's administrators and the loader hold the role with
  -- its admin option, or not at all) and its session's user has no level
  -- above 0 of "UstawianieGranicznejDatyEdycjiDokumentow" (administrators
  -- hold every right). The account is the one the server authenticated
  -- (USER()), never a value the client sets.
  -- Internal: used by the closing dates' triggers and routine (not granted).
BEGIN
  IF NOT EXISTS (SELECT 1 FROM mysql.roles_mapping
                  WHERE User = SUBSTRING_INDEX(USER(), '@', 1) AND Role = CONCAT(DATABASE(), '_program')
                    AND Admin_option <> 'Y') THEN
    RETURN 0;
  END IF;
  RETURN _sys_right_level('UstawianieGranicznejDatyEdycjiDokumentow') <= 0;
END
