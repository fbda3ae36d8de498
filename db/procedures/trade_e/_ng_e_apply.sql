CREATE OR REPLACE PROCEDURE _ng_e_apply(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Writes this session's copy into opng and oppo in one transaction
  -- (_ng_e_apply_try). A save the server chose as a deadlock's victim (two
  -- stations' saves waiting for each other's rows) was rolled back whole,
  -- and the copy still holds everything: it is made again, up to four times
  -- in all, each after a short random pause. After the fourth the caller
  -- is told, in Polish, to save again.
  -- Internal: the caller checks the owner first (not granted).
BEGIN
  DECLARE v_try INT DEFAULT 0;
  DECLARE v_victim TINYINT DEFAULT 0;
  attempts: LOOP
    SET v_try = v_try + 1, v_victim = 0;
    BEGIN
      DECLARE EXIT HANDLER FOR 1213 SET v_victim = 1;
      CALL _ng_e_apply_try(p_guid);
    END;
    IF NOT v_victim THEN
      LEAVE attempts;
    END IF;
    IF v_try >= 4 THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Inne stanowisko zapisywało w tej chwili te same towary; dokumentu nie zapisano. Nic nie utracono: zapisz go jeszcze raz.';
    END IF;
    DO SLEEP(0.02 * v_try + RAND() * 0.05 * v_try);
  END LOOP;
END
