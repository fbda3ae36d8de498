CREATE OR REPLACE PROCEDURE _oppo_guard(IN p_guidng VARCHAR(38))
  READS SQL DATA SQL SECURITY DEFINER
  -- The rule of the documents' guard for a position of the document
  -- p_guidng added, changed in what it holds or deleted by a program's
  -- account: refused as a change of its header would be (_opng_guard_check)
  -- unless the header is a new document's placeholder ("LOCKED", deleted 1)
  -- or there is none.
  -- Internal: called by the triggers of oppo (not granted).
BEGIN
  DECLARE v_found INT DEFAULT 0;
  DECLARE v_posted INT;
  DECLARE v_rodzaj INT;
  DECLARE v_wystaw DATE;
  DECLARE v_sprzed DATE;
  DECLARE v_wplywu DATE;
  DECLARE v_kierunek INT;
  DECLARE v_placeholder INT;
  DECLARE v_none INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_none = 1;
  IF _sys_program_account() AND IFNULL(p_guidng, '') <> '' THEN
    SELECT 1, zaksiegowana, rodzaj, datawystaw, datasprzed, datawplywu, kancelaria_kierunek,
           deleted = 1 AND nrdokfin = 'LOCKED' AND nrdokmag = 'LOCKED'
      INTO v_found, v_posted, v_rodzaj, v_wystaw, v_sprzed, v_wplywu, v_kierunek, v_placeholder
      FROM @AUTH@.opng WHERE GUID = p_guidng ORDER BY idn LIMIT 1;
    IF v_found AND NOT v_placeholder THEN
      CALL _opng_guard_check(v_posted, v_rodzaj, v_wystaw, v_sprzed, v_wplywu, v_kierunek);
    END IF;
  END IF;
END
