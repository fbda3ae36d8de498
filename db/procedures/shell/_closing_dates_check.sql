CREATE OR REPLACE PROCEDURE _closing_dates_check(IN p_old_path VARCHAR(150), IN p_old_key VARCHAR(50),
                                                 IN p_old_rok INT, IN p_old_b SMALLINT, IN p_old_d DATE,
                                                 IN p_new_path VARCHAR(150), IN p_new_key VARCHAR(50),
                                                 IN p_new_rok INT, IN p_new_b SMALLINT, IN p_new_d DATE)
  READS SQL DATA SQL SECURITY DEFINER
  -- The rule of IReg's triggers for the closing dates and their control
  -- (_closing_dates_key): a connection that may not change them
  -- (_closing_dates_denied) is refused any insert, change or deletion that
  -- would change what the numbering reads. It may still make a missing row
  -- as the settings store does on a read, or fill a missing (Null) value:
  -- a year's copy of the year-0 value, or, with no year-0 value, the
  -- defaults (the control off, no closing date or one not after
  -- 2000-01-01).
  -- p_old_path NULL: an insert; p_new_path NULL: a deletion.
  -- Internal: called by the triggers of IReg (not granted).
BEGIN
  DECLARE v_old INT DEFAULT IF(p_old_path IS NULL, 0, _closing_dates_key(p_old_path, p_old_key));
  DECLARE v_new INT DEFAULT IF(p_new_path IS NULL, 0, _closing_dates_key(p_new_path, p_new_key));
  DECLARE v_b SMALLINT;
  DECLARE v_d DATE;
  DECLARE v_base INT DEFAULT 0;
  DECLARE v_allowed INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_base = 0;
  IF (v_old <> 0 OR v_new <> 0) AND _closing_dates_denied() THEN
    IF p_new_path IS NOT NULL
       AND (p_old_path IS NULL
            OR (v_new = v_old AND p_old_path = p_new_path AND p_old_key = p_new_key AND p_old_rok = p_new_rok)) THEN
      IF (v_new = 1 AND p_old_path IS NOT NULL AND p_old_b IS NOT NULL AND p_old_b <=> p_new_b)
         OR (v_new = 2 AND p_old_path IS NOT NULL AND p_old_d IS NOT NULL AND p_old_d <=> p_new_d) THEN
        SET v_allowed = 1;
      ELSEIF p_old_path IS NULL OR (v_new = 1 AND p_old_b IS NULL) OR (v_new = 2 AND p_old_d IS NULL) THEN
        SELECT 1, ValueB, ValueD INTO v_base, v_b, v_d FROM @AUTH@.IReg
         WHERE IdPath = p_new_path AND IdKey = p_new_key AND Rok = 0 AND p_new_rok <> 0 LIMIT 1;
        IF v_base AND v_new = 1 AND v_b IS NOT NULL THEN
          SET v_allowed = ((v_b <> 0) <=> (IFNULL(p_new_b, 0) <> 0));
        ELSEIF v_base AND v_new = 2 AND v_d IS NOT NULL THEN
          SET v_allowed = (v_d <=> p_new_d);
        ELSE
          SET v_allowed = IF(v_new = 1, IFNULL(p_new_b, 0) = 0, p_new_d IS NULL OR p_new_d <= '2000-01-01');
        END IF;
      END IF;
    END IF;
    IF NOT v_allowed THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Nie masz uprawnień do zmiany granicznych dat edycji dokumentów.';
    END IF;
  END IF;
END
