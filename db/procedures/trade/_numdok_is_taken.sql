CREATE OR REPLACE FUNCTION _numdok_is_taken(p_field VARCHAR(30), p_text VARCHAR(100), p_rodzaj INT, p_guid VARCHAR(38),
                                            p_date DATE)
  RETURNS INT
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- Whether the firm's own financial number p_text of kind p_rodzaj dated
  -- p_date is on another header already, where the unique rule of these
  -- numbers holds (_opng_nrdokfin_uq: kind, year, number without blanks):
  -- on an undeleted header the rule would refuse it, on a deleted one it
  -- would be the deleted document's number given again. Other number
  -- fields, and kinds outside the rule, may repeat a text (each warehouse's
  -- series of one mask). Read by the number's index, without locking.
  -- Internal: used by the numbering routines only (not granted).
BEGIN
  IF p_field <> 'nrdokfin' OR _opng_nrdokfin_uq(p_rodzaj, p_text, p_date, 0) IS NULL THEN
    RETURN 0;
  END IF;
  RETURN EXISTS (SELECT 1 FROM @AUTH@.opng_core
                  WHERE nrdokfin_norm = REPLACE(p_text, ' ', '') AND rodzaj = p_rodzaj AND GUID <> p_guid
                    AND IFNULL(YEAR(datawystaw), 0) = IFNULL(YEAR(p_date), 0));
END
