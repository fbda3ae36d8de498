CREATE OR REPLACE PROCEDURE _numdok_copy_number(IN p_guid VARCHAR(38), IN p_field VARCHAR(30), IN p_table VARCHAR(20),
                                                IN p_rodzaj INT, IN p_series INT, IN p_mask VARCHAR(100),
                                                IN p_magazyn INT, OUT p_nr INT, OUT p_text VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- A number for the field p_field of the edit copy p_guid being applied
  -- (_ng_e_apply, in its own transaction): the next number of p_table's
  -- series (numdok, or numwewn for the internal number) of the numbering
  -- kind p_rodzaj and the series p_series (1 or the warehouse group),
  -- counted per year of the copy's issue date where the mask holds the year,
  -- made of the mask (_ng_e_number, p_magazyn for %M), passing over a
  -- number held by another open transaction (_numdok_take) or carried by
  -- another header of the copy's kind (_numdok_is_taken). The session must
  -- be allowed to issue the copy's kind in its period (_numdok_may_issue).
  -- The caller writes it, and calls again for the next number when the
  -- unique rule refuses it.
  -- Internal: called by the edit copy's apply only (not granted).
BEGIN
  DECLARE v_kind INT DEFAULT NULL;
  DECLARE v_wystaw, v_sprzed, v_wplywu DATE;
  DECLARE v_tries, v_taken INT DEFAULT 0;
  SELECT rodzaj, datawystaw, datasprzed, datawplywu INTO v_kind, v_wystaw, v_sprzed, v_wplywu
    FROM @AUTH@.opng_e_core WHERE GUID = p_guid LIMIT 1;
  IF v_kind IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer nadaje się tylko zapisywanemu dokumentowi.';
  END IF;
  CALL _numdok_may_issue(v_kind, v_wystaw, v_sprzed, v_wplywu);
  number: LOOP
    SET v_tries = v_tries + 1;
    IF v_tries > 1000 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie udało się nadać numeru dokumentu: kolejne numery serii są już zajęte.';
    END IF;
    CALL _numdok_take(p_table, p_rodzaj, p_series,
                      IF(IFNULL(p_mask, '') = '' OR LOCATE(BINARY '%Y', p_mask) > 0, YEAR(IFNULL(v_wystaw, CURDATE())), 0),
                      1, p_nr);
    SET p_text = _ng_e_number(p_mask, p_nr, IFNULL(v_wystaw, CURDATE()), p_magazyn);
    -- Read by a SELECT, which takes no lock whatever the isolation level.
    SELECT _numdok_is_taken(p_field, p_text, v_kind, p_guid, v_wystaw) INTO v_taken;
    IF NOT v_taken THEN
      LEAVE number;
    END IF;
  END LOOP;
END
