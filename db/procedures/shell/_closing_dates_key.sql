CREATE OR REPLACE FUNCTION _closing_dates_key(p_path VARCHAR(150), p_key VARCHAR(50))
  RETURNS INT
  DETERMINISTIC NO SQL SQL SECURITY DEFINER
  -- Whether a setting of IReg is one the numbering checks the closing dates
  -- by: 1 the control switch "Kontrola daty granicznej dok" (ValueB), 2 one
  -- of the three closing dates (ValueD), 0 any other setting. Compared as
  -- the table compares (without regard to case).
  -- Internal: used by the closing dates' triggers and routine (not granted).
BEGIN
  IF p_path IS NULL OR p_key IS NULL
     OR p_path <> 'Kelt\\SYSTEM\\SORVAN\\OPNGINFOPATH' THEN
    RETURN 0;
  END IF;
  RETURN CASE WHEN p_key = 'Kontrola daty granicznej dok' THEN 1
              WHEN p_key IN ('DataZabrOper', 'DataZabrOperSprzedaz', 'DataZabrOperZakupy')
                THEN 2
              ELSE 0 END;
END
