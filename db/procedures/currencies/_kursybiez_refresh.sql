CREATE OR REPLACE PROCEDURE _kursybiez_refresh(p_waluta INT, p_tabela INT)
  MODIFIES SQL DATA
  -- Keeps the latest rate day of the currency in the table from the rates
  -- themselves: a row while the currency has a rate there, none after the
  -- last is gone. A rate marked invalid is no rate.
BEGIN
  DECLARE v_ost DATE DEFAULT (SELECT MAX(data) FROM @AUTH@.kursy WHERE idnwaluty = p_waluta AND idn_tab_kurs = p_tabela
    AND kurs_niewazny = 0);
  IF v_ost IS NULL THEN
    DELETE FROM @AUTH@.kursybiez WHERE idnwaluty = p_waluta AND idn_tab_kurs = p_tabela;
  ELSE
    INSERT INTO @AUTH@.kursybiez (idnwaluty, idn_tab_kurs, ostdata) VALUES (p_waluta, p_tabela, v_ost)
      ON DUPLICATE KEY UPDATE ostdata = v_ost;
  END IF;
END
