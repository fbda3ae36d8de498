CREATE OR REPLACE FUNCTION _e_doc_firm(p_key VARCHAR(50))
  RETURNS VARCHAR(200) CHARACTER SET cp1250 COLLATE cp1250_polish_ci
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- A datum of the company's data (IReg "DaneFirmy", e.g. 'NIP',
  -- 'Pelna_nazwa', 'Email'); '' when unset. The NIP loses its dashes and
  -- blanks.
BEGIN
  DECLARE v VARCHAR(200) CHARACTER SET cp1250 COLLATE cp1250_polish_ci DEFAULT NULL;
  SELECT r.ValueA INTO v FROM @AUTH@.IReg r
   WHERE r.IdPath = 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy' AND r.IdKey = p_key AND r.Rok = 0 LIMIT 1;
  SET v = IFNULL(v, '');
  RETURN IF(p_key = 'NIP', REPLACE(REPLACE(v, '-', ''), ' ', ''), v);
END
