CREATE OR REPLACE FUNCTION _ceny_kurs_przed(p_waluta INT, p_tabela INT, p_data DATE)
  RETURNS DECIMAL(19,4)
  READS SQL DATA SQL SECURITY INVOKER
  -- The rate of the currency in the rate table on the last day strictly
  -- before p_data, as fixed point (the client reads it so); 1 for the base
  -- currency (an id below 1); Null when there is no such rate: the price
  -- roads refuse a price they cannot convert.
RETURN IF(p_waluta < 1, 1,
          (SELECT CAST(kurs AS DECIMAL(19,4)) FROM kursy
            WHERE idnwaluty = p_waluta AND idn_tab_kurs = p_tabela AND data < p_data
            ORDER BY data DESC LIMIT 1))
