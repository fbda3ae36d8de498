CREATE OR REPLACE FUNCTION GetRealizowalnoscInfo(p_usluga INT, p_zrealizowano DOUBLE, p_ilosc DOUBLE, p_magtyp INT,
                                                 p_rodzaj INT, p_dostepne DOUBLE, p_dorealizacji DOUBLE)
  RETURNS VARCHAR(40)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- The state text of an order position in the orders register: realised
  -- ("ZREALIZOWANA"), over-realised ("Real. > Ilość!!!"), closed (both
  -- quantities 0: "ZAMKNIĘTA"); a receipt line (MagTyp other than 2)
  -- "Przychód"; an issue line by what the warehouse holds for it: a service
  -- or an available quantity covering what is left "Gotowa do realizacji",
  -- some available "Częściowo do realizacji", none "Brak towaru do
  -- realizacji". The client's PozycjaStanText says the same of a row.
BEGIN
  DECLARE v_z DOUBLE DEFAULT IFNULL(p_zrealizowano, 0);
  DECLARE v_i DOUBLE DEFAULT IFNULL(p_ilosc, 0);
  IF v_z = 0 AND v_i = 0 THEN
    RETURN 'ZAMKNIĘTA';
  ELSEIF v_z <> 0 AND v_z = v_i THEN
    RETURN 'ZREALIZOWANA';
  ELSEIF v_z <> 0 AND v_z > v_i THEN
    RETURN 'Real. > Ilość!!!';
  ELSEIF IFNULL(p_magtyp, 0) <> 2 THEN
    RETURN 'Przychód';
  ELSEIF IFNULL(p_usluga, 0) <> 0 OR IFNULL(p_dostepne, 0) >= IFNULL(p_dorealizacji, 0) THEN
    RETURN 'Gotowa do realizacji';
  ELSEIF IFNULL(p_dostepne, 0) > 0 THEN
    RETURN 'Częściowo do realizacji';
  END IF;
  RETURN 'Brak towaru do realizacji';
END
