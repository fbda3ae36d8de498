CREATE OR REPLACE FUNCTION _zm_next_working_day(p_day DATE)
  RETURNS DATE
  READS SQL DATA SQL SECURITY DEFINER
  -- The working day after p_day: the next day, moved on one day at a time
  -- while it is a Sunday or a holiday of the calendar (kalendarz) that is
  -- not marked working, 100 times at most. Today's date for no day.
BEGIN
  DECLARE v_day DATE DEFAULT IFNULL(p_day, DATE(_sys_now())) + INTERVAL 1 DAY;
  DECLARE v_tries INT DEFAULT 0;
  WHILE v_tries < 100
        AND ((DAYOFWEEK(v_day) = 1 AND NOT EXISTS (SELECT 1 FROM @AUTH@.kalendarz WHERE data = v_day AND roboczy <> 0))
             OR EXISTS (SELECT 1 FROM @AUTH@.kalendarz WHERE data = v_day AND swieto <> 0 AND roboczy = 0)) DO
    SET v_day = v_day + INTERVAL 1 DAY, v_tries = v_tries + 1;
  END WHILE;
  RETURN v_day;
END
