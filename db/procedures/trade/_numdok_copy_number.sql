CREATE OR REPLACE PROCEDURE _numdok_copy_number(IN p_guid VARCHAR(38), IN p_field VARCHAR(30), IN p_rodzaj INT,
                                                IN p_series INT, IN p_mask VARCHAR(100), IN p_magazyn INT,
                                                OUT p_nr INT, OUT p_text VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The number of the edit copy p_guid being applied (_ng_e_apply, in its
  -- own transaction): the next number of the kind's series p_series (1 or
  -- the warehouse) counted per year of the copy's issue date where the mask
  -- holds the year, made of the mask (_ng_e_number), passing over a number
  -- another header carries already (_numdok_is_taken); the caller's session
  -- must be allowed to issue the kind in its period (_numdok_may_issue).
  -- The caller writes it.
  -- Internal: called by the edit copy's apply only (not granted).
BEGIN
  DECLARE v_wystaw, v_sprzed, v_wplywu DATE;
  DECLARE v_tries INT DEFAULT 0;
  SELECT datawystaw, datasprzed, datawplywu INTO v_wystaw, v_sprzed, v_wplywu
    FROM @AUTH@.opng_e WHERE GUID = p_guid LIMIT 1;
  CALL _numdok_may_issue(p_rodzaj, v_wystaw, v_sprzed, v_wplywu);
  number: LOOP
    SET v_tries = v_tries + 1;
    IF v_tries > 1000 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie udało się nadać numeru dokumentu: kolejne numery serii są już zajęte.';
    END IF;
    CALL _numdok_take('numdok', p_rodzaj, p_series,
                      IF(IFNULL(p_mask, '') = '' OR LOCATE(BINARY '%Y', p_mask) > 0, YEAR(IFNULL(v_wystaw, CURDATE())), 0),
                      1, p_nr);
    SET p_text = _ng_e_number(p_mask, p_nr, IFNULL(v_wystaw, CURDATE()), p_magazyn);
    IF NOT _numdok_is_taken(p_field, p_text, p_rodzaj, p_guid, v_wystaw) THEN
      LEAVE number;
    END IF;
  END LOOP;
END
