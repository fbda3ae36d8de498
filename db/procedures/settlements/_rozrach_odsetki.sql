CREATE OR REPLACE FUNCTION _rozrach_odsetki(p_tabela VARCHAR(38), p_kwota DECIMAL(19,4), p_od DATE, p_do DATE)
  RETURNS DECIMAL(19,4)
  READS SQL DATA SQL SECURITY DEFINER
  -- Simple interest on p_kwota for the days after p_od up to p_do, each day
  -- at the yearly rate of the interest table p_tabela ('{ODSETKI}'
  -- statutory, '{ODSETKI KUPIECKIE}' commercial) in force on it (the last
  -- change on or before it; none before the first), over 365 days, rounded
  -- to 2 decimals. 0 for no amount, a missing date or p_od after p_do.
BEGIN
  DECLARE v_total DOUBLE DEFAULT 0;
  IF IFNULL(p_kwota, 0) = 0 OR p_od IS NULL OR p_do IS NULL OR p_od >= p_do THEN
    RETURN 0;
  END IF;
  -- Each change of the rate opens a period that lasts to the next change;
  -- the days of [p_od + 1, p_do] that fall in it count at its rate.
  SELECT IFNULL(SUM(GREATEST(0, DATEDIFF(LEAST(IFNULL(t.next_data, p_do + INTERVAL 1 DAY), p_do + INTERVAL 1 DAY),
                                         GREATEST(t.data, p_od + INTERVAL 1 DAY))) * t.procent), 0)
    INTO v_total
    FROM (SELECT o.data, o.procent,
                 (SELECT MIN(n.data) FROM @AUTH@.tabodsetki n WHERE n.tabelaGUID = p_tabela AND n.data > o.data) AS next_data
            FROM @AUTH@.tabodsetki o WHERE o.tabelaGUID = p_tabela AND o.data <= p_do) t;
  RETURN ROUND(v_total * ABS(p_kwota) / 36500, 2) * SIGN(p_kwota);
END
