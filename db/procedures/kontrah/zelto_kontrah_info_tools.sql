CREATE OR REPLACE PROCEDURE zelto_kontrah_info_tools(IN p_action VARCHAR(50), IN p1 VARCHAR(255),
                                                     IN p2 VARCHAR(255), IN p3 VARCHAR(255), IN p4 VARCHAR(255),
                                                     IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The order statistics of a counterparty (zelto_kontrah_info):
  --   'refresh.zam.kontrah.zam_interval' (p1 the counterparty's GUID):
  --     zam_prev_date the date of its latest order, zam_interval the mean
  --     number of days between its orders of the 365 days before that date
  --     (0 with fewer than two), zam_next_date the latest date plus the
  --     interval (Null without an interval), zam_inactive 1 when the next
  --     date has passed by more than one interval. The row is made when
  --     missing; its other columns stay. A GUID that names no counterparty
  --     changes nothing.
BEGIN
  DECLARE v_last DATE;
  DECLARE v_first DATE;
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_interval INT DEFAULT 0;
  DECLARE v_next DATE;

  IF p_action = 'refresh.zam.kontrah.zam_interval' THEN
    IF EXISTS (SELECT 1 FROM kontrah WHERE GUID = p1) THEN
      SELECT MAX(data) INTO v_last FROM zamowienia WHERE kontrGUID = p1 AND deleted = 0 AND data IS NOT NULL;
      IF v_last IS NOT NULL THEN
        SELECT COUNT(*), MIN(data) INTO v_count, v_first FROM zamowienia
         WHERE kontrGUID = p1 AND deleted = 0 AND data BETWEEN v_last - INTERVAL 365 DAY AND v_last;
        IF v_count > 1 THEN
          SET v_interval = ROUND(DATEDIFF(v_last, v_first) / (v_count - 1));
        END IF;
      END IF;
      SET v_next = IF(v_interval > 0, v_last + INTERVAL v_interval DAY, NULL);
      INSERT INTO zelto_kontrah_info (KontrGUID, zam_prev_date, zam_interval, zam_next_date, zam_inactive)
        VALUES (p1, v_last, v_interval, v_next,
                IF(v_next IS NOT NULL AND DATE(_sys_now()) > v_next + INTERVAL v_interval DAY, 1, 0))
        ON DUPLICATE KEY UPDATE zam_prev_date = VALUES(zam_prev_date), zam_interval = VALUES(zam_interval),
                                zam_next_date = VALUES(zam_next_date), zam_inactive = VALUES(zam_inactive);
    END IF;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_kontrah_info_tools: nieznana operacja.';
  END IF;
END
