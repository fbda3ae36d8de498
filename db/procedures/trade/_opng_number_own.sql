CREATE OR REPLACE FUNCTION _opng_number_own(p_rodzaj INT, p_nrdokfin VARCHAR(100))
  RETURNS INT
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- Whether p_nrdokfin is a number the server issues for a document of kind
  -- p_rodzaj: a text (neither empty, nor a new document's "LOCKED", nor a
  -- copy's "*" mark before it is numbered) on a sales kind (group 0) that
  -- the server numbers by its mask ("numdok_automat", a mask). Such a
  -- number comes only from the numbering routines, and once given it stays.
  -- Internal: used by the header's triggers only (not granted).
BEGIN
  DECLARE v_text VARCHAR(100) DEFAULT TRIM(IFNULL(p_nrdokfin, ''));
  IF v_text IN ('', 'LOCKED') OR LEFT(v_text, 1) = '*' THEN
    RETURN 0;
  END IF;
  RETURN EXISTS (SELECT 1 FROM @AUTH@.operdoc
                  WHERE rodzaj = p_rodzaj AND MOD(MOD(grupa, 128) + 128, 128) = 0 AND IFNULL(numdok_automat, 1) >= 1
                    AND TRIM(IF(LEFT(IFNULL(mask, ''), 1) = '[', SUBSTRING(mask, LOCATE(']', mask) + 1), IFNULL(mask, ''))) <> '');
END
