CREATE OR REPLACE PROCEDURE opng_rozrach_znacz(IN p_akcja VARCHAR(20), IN p_guid VARCHAR(38), IN p_flaga INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- What the settlements place changes in a document:
  --   'UNIEWAZNIJ' voids a live settlement document (kinds 43, 44, 48, 49,
  --     55, 56, 88, 89): its amount 0 and the row deleted, in one
  --     statement; needs level 5 (deleting) on the settlement documents' key;
  --   'ZALICZKA_RO' sets (p_flaga 1) or takes back (0) the mark of a live
  --     advance document (kinds 5, 6, 23, 24) that it was settled for its
  --     recipient; needs level 4 on the settlement documents' key, as the
  --     settlement itself (opng_rozlicz_zaliczke).
  -- Only a document the session's person sees in the register; answers
  -- Zmienione, 1 when the document was changed, 0 when there is no such
  -- document (another kind, voided, not seen). Refused without a logged
  -- session or the right. The tables are reached through the logon
  -- schema's views.
BEGIN
  DECLARE v_rodzaj INT DEFAULT NULL;
  DECLARE v_changed INT DEFAULT 0;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF p_akcja NOT IN ('UNIEWAZNIJ', 'ZALICZKA_RO') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja procedury opng_rozrach_znacz.';
  END IF;
  SELECT rodzaj INTO v_rodzaj FROM @AUTH@.opng
   WHERE GUID = p_guid AND deleted = 0 AND _opng_rejestr_widzi(_sys_session_person(), ugrpGUID) <> 0
     AND IF(p_akcja = 'UNIEWAZNIJ', rodzaj IN (43, 44, 48, 49, 55, 56, 88, 89), rodzaj IN (5, 6, 23, 24))
   LIMIT 1;
  IF v_rodzaj IS NOT NULL THEN
    IF _sys_right_level(_opng_rodzaj_klucz(44)) < IF(p_akcja = 'UNIEWAZNIJ', 5, 4) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do zmiany tego dokumentu.';
    END IF;
    IF p_akcja = 'UNIEWAZNIJ' THEN
      UPDATE @AUTH@.opng SET brutto = 0, deleted = 1 WHERE GUID = p_guid AND deleted = 0 AND rodzaj = v_rodzaj;
    ELSE
      UPDATE @AUTH@.opng SET Is_RO = IF(p_flaga = 1, 1, 0) WHERE GUID = p_guid AND deleted = 0 AND rodzaj = v_rodzaj;
    END IF;
    SET v_changed = ROW_COUNT() > 0;
  END IF;
  SELECT v_changed AS Zmienione;
END
