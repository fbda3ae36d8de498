CREATE OR REPLACE PROCEDURE _oppo_guard(IN p_idnoper INT, IN p_guidng VARCHAR(38))
  READS SQL DATA SQL SECURITY DEFINER
  -- The rule of the documents' guard for a position of the document
  -- p_idnoper (the header's idn) / p_guidng (its GUID) added, changed in
  -- what it holds or deleted by a program's account: refused as a change of
  -- its header would be (_opng_guard_check, and the rights of
  -- _opng_guard_rights) unless the header is a new
  -- document's placeholder ("LOCKED", deleted 1) or there is none.
  -- Reads in a trigger lock what they read: the header is read by its key
  -- (the saves write both links), which holds that row alone; only a
  -- position whose GUIDNg names another header than its idnoper, or that
  -- has no idnoper, has its header looked up by GUID as well.
  -- Internal: called by the triggers of oppo (not granted).
BEGIN
  DECLARE v_found INT DEFAULT 0;
  DECLARE v_guid VARCHAR(38) DEFAULT NULL;
  DECLARE v_posted INT;
  DECLARE v_rodzaj INT;
  DECLARE v_wystaw DATE;
  DECLARE v_sprzed DATE;
  DECLARE v_wplywu DATE;
  DECLARE v_kierunek INT;
  DECLARE v_placeholder INT;
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_idnuser VARCHAR(50);
  DECLARE v_none INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_none = 1;
  IF (IFNULL(p_idnoper, 0) > 0 OR IFNULL(p_guidng, '') <> '') AND _sys_program_account() THEN
    IF IFNULL(p_idnoper, 0) > 0 THEN
      SELECT 1, GUID, zaksiegowana, rodzaj, datawystaw, datasprzed, datawplywu, kancelaria_kierunek,
             deleted = 1 AND nrdokfin = 'LOCKED' AND nrdokmag = 'LOCKED', ugrpGUID, idnuser
        INTO v_found, v_guid, v_posted, v_rodzaj, v_wystaw, v_sprzed, v_wplywu, v_kierunek, v_placeholder, v_ugrp,
             v_idnuser
        FROM @AUTH@.opng_core WHERE idn = p_idnoper;
      IF v_found AND NOT v_placeholder THEN
        CALL _opng_guard_check(v_posted, v_rodzaj, v_wystaw, v_sprzed, v_wplywu, v_kierunek);
        CALL _opng_guard_rights(v_guid, v_rodzaj, v_ugrp, v_idnuser, 0);
      END IF;
    END IF;
    IF IFNULL(p_guidng, '') <> '' AND NOT (v_guid <=> p_guidng) THEN
      SET v_found = 0;
      SELECT 1, zaksiegowana, rodzaj, datawystaw, datasprzed, datawplywu, kancelaria_kierunek,
             deleted = 1 AND nrdokfin = 'LOCKED' AND nrdokmag = 'LOCKED', ugrpGUID, idnuser
        INTO v_found, v_posted, v_rodzaj, v_wystaw, v_sprzed, v_wplywu, v_kierunek, v_placeholder, v_ugrp, v_idnuser
        FROM @AUTH@.opng_core WHERE GUID = p_guidng ORDER BY idn LIMIT 1;
      IF v_found AND NOT v_placeholder THEN
        CALL _opng_guard_check(v_posted, v_rodzaj, v_wystaw, v_sprzed, v_wplywu, v_kierunek);
        CALL _opng_guard_rights(p_guidng, v_rodzaj, v_ugrp, v_idnuser, 0);
      END IF;
    END IF;
  END IF;
END
