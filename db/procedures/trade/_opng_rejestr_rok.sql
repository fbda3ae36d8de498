CREATE OR REPLACE FUNCTION _opng_rejestr_rok()
  RETURNS INT
  READS SQL DATA
  -- The bookkeeping year by which the operations register's views name the
  -- category values: the year the station chose for its connection
  -- (@opng_rejestr_rok, set when the register opens), else the server's
  -- year. A value of a year takes precedence over the value kept for every
  -- year (rok 0). A station choosing another year only changes which of
  -- the names it reads, never which documents it sees.
BEGIN
  DECLARE v_rok INT DEFAULT NULL;
  IF @opng_rejestr_rok REGEXP '^[0-9]{4}$' THEN
    SET v_rok = CAST(@opng_rejestr_rok AS UNSIGNED);
  END IF;
  RETURN IFNULL(v_rok, YEAR(_sys_now()));
END
