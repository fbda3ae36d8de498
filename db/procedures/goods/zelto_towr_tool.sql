CREATE OR REPLACE PROCEDURE zelto_towr_tool(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                            IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The card calculation of the goods card being edited, over the session
  -- table t_calc_edit_towrNg (idn, nazwa_kolumny, wartosc, rodzaj):
  --   'Edit_Calc.Init' (p1 the card's GUID): makes the table anew with the
  --     inputs (rodzaj 0) cenazkpnet, akcyza and narzut_min, holding the
  --     stored card's values (0 for a card not saved yet), and the result
  --     (rodzaj 1) cena_minimalna; the program then writes the card's
  --     current inputs into it;
  --   'Edit_Calc.Calc': the minimum sales price = (net purchase price +
  --     excise) x (1 + minimum mark-up / 100), rounded to the grosz, halves
  --     away from zero; an input left Null counts as 0;
  --   'Edit_Calc.End': drops the table.
  -- The table lives in the caller's session only; nothing else is written.
BEGIN
  DECLARE v_zakup, v_akcyza, v_narzut DOUBLE DEFAULT 0;
  IF p_action = 'Edit_Calc.Init' THEN
    DROP TEMPORARY TABLE IF EXISTS t_calc_edit_towrNg;
    CREATE TEMPORARY TABLE t_calc_edit_towrNg (
      idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
      nazwa_kolumny VARCHAR(64) NOT NULL,
      wartosc DOUBLE NULL,
      rodzaj INT NOT NULL DEFAULT 0
    ) ENGINE=MEMORY;
    SELECT cenazkpnet, akcyza, narzut_min INTO v_zakup, v_akcyza, v_narzut FROM TowrNg WHERE GUID = p1 LIMIT 1;
    INSERT INTO t_calc_edit_towrNg (nazwa_kolumny, wartosc, rodzaj)
    VALUES ('cenazkpnet', v_zakup, 0), ('akcyza', v_akcyza, 0), ('narzut_min', v_narzut, 0),
           ('cena_minimalna', NULL, 1);
  ELSEIF p_action = 'Edit_Calc.Calc' THEN
    SELECT IFNULL(MAX(IF(nazwa_kolumny = 'cenazkpnet', wartosc, NULL)), 0),
           IFNULL(MAX(IF(nazwa_kolumny = 'akcyza', wartosc, NULL)), 0),
           IFNULL(MAX(IF(nazwa_kolumny = 'narzut_min', wartosc, NULL)), 0)
      INTO v_zakup, v_akcyza, v_narzut
      FROM t_calc_edit_towrNg WHERE rodzaj = 0;
    UPDATE t_calc_edit_towrNg SET wartosc = _rnd2((v_zakup + v_akcyza) * (1 + v_narzut / 100))
     WHERE rodzaj = 1 AND nazwa_kolumny = 'cena_minimalna';
  ELSEIF p_action = 'Edit_Calc.End' THEN
    DROP TEMPORARY TABLE IF EXISTS t_calc_edit_towrNg;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_towr_tool: nieznana operacja.';
  END IF;
END
