CREATE OR REPLACE PROCEDURE _zmng_Update_zrealizowane(IN p_action VARCHAR(40), IN p_guid VARCHAR(38), IN p3 VARCHAR(10),
                                                      IN p4 VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- After the order editor's save, the realisation of the stored order
  -- p_guid as the server counts it from its current version's lines:
  --   'zmng' (an order, any kind but the offer 87; p3 '1' or empty) and
  --   'oferta' (an offer, kind 87): ilepozzreal is the number of lines
  --   whose realised quantity reaches their quantity; the status follows:
  --   0 becomes 2 (realised) when every line is realised, 2 becomes 0 when
  --   a line is open again (its quantity raised); other statuses stay;
  --   'Update.zm.for.zmng.zlecenie.GUID': the job order the order names
  --   must be one that exists (an empty one is none), else it is refused.
  -- It counts only what the lines hold, so any caller may run it; an order
  -- of another family than the action's is refused, an unknown one is none.
body: BEGIN
  DECLARE v_rodzaj, v_status, v_wersja, v_n, v_r INT DEFAULT NULL;
  DECLARE v_zlec VARCHAR(38);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    CALL _opng_mark_road(IFNULL(p_guid, ''), 0);
    RESIGNAL;
  END;
  IF IFNULL(p_action, '') NOT IN ('zmng', 'oferta', 'Update.zm.for.zmng.zlecenie.GUID') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_zmng_Update_zrealizowane: nieznana akcja.';
  END IF;
  IF p_action = 'zmng' AND IFNULL(p3, '') NOT IN ('', '1') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_zmng_Update_zrealizowane: niepoprawny parametr.';
  END IF;
  SELECT rodzaj, status, wersja, zlecenieGUID INTO v_rodzaj, v_status, v_wersja, v_zlec
    FROM @AUTH@.zmng WHERE GUID = IFNULL(p_guid, '') ORDER BY idn DESC LIMIT 1;
  IF v_rodzaj IS NULL THEN
    LEAVE body;
  END IF;
  IF p_action = 'Update.zm.for.zmng.zlecenie.GUID' THEN
    IF IFNULL(v_zlec, '') <> '' AND NOT EXISTS (SELECT 1 FROM @AUTH@.zlec WHERE GUID = v_zlec) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie wskazuje zlecenie, którego nie ma.';
    END IF;
    LEAVE body;
  END IF;
  IF (p_action = 'oferta') <> (v_rodzaj = 87) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_zmng_Update_zrealizowane: rodzaj dokumentu nie pasuje do akcji.';
  END IF;
  SELECT COUNT(*), IFNULL(SUM(zrealizowano >= ilosc), 0) INTO v_n, v_r
    FROM @AUTH@.zmpo WHERE idnng = p_guid AND wersja = v_wersja;
  CALL _opng_mark_road(p_guid, 1);
  UPDATE @AUTH@.zmng
     SET ilepozzreal = v_r,
         status = CASE WHEN status = 0 AND v_n > 0 AND v_r = v_n THEN 2
                       WHEN status = 2 AND v_r < v_n THEN 0 ELSE status END
   WHERE GUID = p_guid;
  CALL _opng_mark_road(p_guid, 0);
END
