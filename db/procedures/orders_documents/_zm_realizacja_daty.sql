CREATE OR REPLACE PROCEDURE _zm_realizacja_daty(IN p_guid VARCHAR(38), IN p_date VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The issue date p_date ('yyyy-mm-dd'; empty leaves the copy's dates)
  -- of the copy p_guid realising an order: the issue and receipt dates
  -- take it, the due date it plus the days of the copy's payment method
  -- (platnosc.dni; a copy without a method pays on the day).
  -- Internal: called by the order realisation routines on a copy the
  -- session owns.
BEGIN
  DECLARE v_day DATE DEFAULT NULL;
  IF TRIM(IFNULL(p_date, '')) = '' THEN
    SET v_day = NULL;
  ELSE
    -- The text is checked whole before it is read as a date.
    IF TRIM(p_date) NOT REGEXP '^(199[0-9]|2[0-9]{3})-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$'
       OR CAST(SUBSTRING(TRIM(p_date), 9, 2) AS UNSIGNED)
          > DAY(LAST_DAY(CONCAT(LEFT(TRIM(p_date), 8), '01'))) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawna data wystawienia dokumentu.';
    END IF;
    SET v_day = CAST(TRIM(p_date) AS DATE);
    IF v_day IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawna data wystawienia dokumentu.';
    END IF;
    UPDATE @AUTH@.opng_e h LEFT JOIN @AUTH@.platnosc p ON p.idn = h.sposobplatn
       SET h.datawystaw = v_day, h.datawplywu = v_day, h.dataplatnosci = v_day + INTERVAL IFNULL(p.dni, 0) DAY
     WHERE h.GUID = p_guid;
    UPDATE @AUTH@.oppo_e SET datawystaw = v_day WHERE IdnOper_e = p_guid;
  END IF;
END
