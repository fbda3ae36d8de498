CREATE OR REPLACE FUNCTION _kmp3_date(p_text VARCHAR(40))
  RETURNS DATE DETERMINISTIC NO SQL SQL SECURITY DEFINER
  -- A day written 'yyyy-mm-dd' (the compensation wizard's periods); NULL
  -- for anything else, a day that does not exist included.
BEGIN
  DECLARE v_first DATE;
  DECLARE v_y, v_m, v_d INT;
  IF p_text IS NULL OR p_text NOT REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
    RETURN NULL;
  END IF;
  SET v_y = CAST(LEFT(p_text, 4) AS UNSIGNED), v_m = CAST(SUBSTRING(p_text, 6, 2) AS UNSIGNED),
      v_d = CAST(RIGHT(p_text, 2) AS UNSIGNED);
  IF v_y < 1000 OR v_m < 1 OR v_m > 12 OR v_d < 1 THEN
    RETURN NULL;
  END IF;
  SET v_first = MAKEDATE(v_y, 1) + INTERVAL (v_m - 1) MONTH;
  IF v_d > DAY(LAST_DAY(v_first)) THEN
    RETURN NULL;
  END IF;
  RETURN v_first + INTERVAL (v_d - 1) DAY;
END
