CREATE OR REPLACE FUNCTION _log_xml_row(p_xml MEDIUMTEXT, p_n INT)
  RETURNS MEDIUMTEXT CHARSET cp1250
  DETERMINISTIC NO SQL
  -- The p_n-th ROW element (from 1) of a data packet as its own text, so that
  -- its attributes are read without parsing the whole packet each time; the
  -- packets write rows as empty elements and escape ">" in values. NULL when
  -- there is no such row.
BEGIN
  DECLARE v_at INT DEFAULT 0;
  DECLARE v_end INT;
  DECLARE v_i INT DEFAULT 0;
  WHILE v_i < p_n DO
    SET v_at = LOCATE('<ROW ', p_xml, v_at + 1);
    IF v_at = 0 THEN
      RETURN NULL;
    END IF;
    SET v_i = v_i + 1;
  END WHILE;
  SET v_end = LOCATE('>', p_xml, v_at);
  IF v_end = 0 THEN
    RETURN NULL;
  END IF;
  RETURN SUBSTRING(p_xml, v_at, v_end - v_at + 1);
END
