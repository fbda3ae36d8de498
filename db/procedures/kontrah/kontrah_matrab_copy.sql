CREATE OR REPLACE PROCEDURE kontrah_matrab_copy(IN p_from VARCHAR(38), IN p_to VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Copies the discount matrix rows of one counterparty (GuidK) to another,
  -- each copy with its own key and GUID. The target must be a saved
  -- counterparty other than the source; the caller needs level 2 of
  -- "kontrah|poziom". Answers the number of rows copied.
BEGIN
  DECLARE v_n INT DEFAULT 0;
  CALL _sys_check_right('kontrah|poziom', 2);
  IF IFNULL(p_from, '') = '' OR IFNULL(p_to, '') = '' OR p_from = p_to THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie można skopiować matrycy rabatów: błędne klucze kontrahentów.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM kontrah WHERE GUID = p_to) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie można skopiować matrycy rabatów: kontrahent nie jest zapisany.';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmp_matrabnew;
  CREATE TEMPORARY TABLE tmp_matrabnew SELECT * FROM matrab WHERE GuidK = p_from;
  UPDATE tmp_matrabnew SET GUID = '', GuidK = p_to, idn = 0;
  INSERT INTO matrab SELECT * FROM tmp_matrabnew;
  SET v_n = ROW_COUNT();
  DROP TEMPORARY TABLE IF EXISTS tmp_matrabnew;
  SELECT v_n AS skopiowano;
END
