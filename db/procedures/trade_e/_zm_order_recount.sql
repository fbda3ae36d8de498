CREATE OR REPLACE PROCEDURE _zm_order_recount(IN p_order VARCHAR(38), IN p_close INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The order p_order takes its counts of lines and of realised lines again
  -- from its lines, and is closed when all are realised and p_close is set.
  -- The order is held before its lines are counted, so a save of another of
  -- its lines committed meanwhile is counted. Runs in the caller's
  -- transaction; a recount from the lines leaves a right count as it is.
BEGIN
  DECLARE v_lines, v_realised INT DEFAULT 0;
  SELECT COUNT(*) INTO v_lines FROM @AUTH@.zmng WHERE GUID = p_order FOR UPDATE;
  SELECT COUNT(*), IFNULL(SUM(zrealizowano >= ilosc), 0) INTO v_lines, v_realised
    FROM @AUTH@.zmpo WHERE idnng = p_order;
  UPDATE @AUTH@.zmng SET ilepoz = v_lines, ilepozzreal = v_realised,
                         status = IF(p_close <> 0 AND v_lines = v_realised, 2, status)
   WHERE GUID = p_order;
END
