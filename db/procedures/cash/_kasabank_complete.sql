CREATE OR REPLACE PROCEDURE _kasabank_complete(IN p_rodzaj INT, IN p_datawystaw DATE, INOUT p_datasprzed DATE,
                                               INOUT p_datawplywu DATE, INOUT p_dataplatnosci DATE,
                                               INOUT p_zaplacono DECIMAL(19,4), INOUT p_brutto DECIMAL(19,4))
  NO SQL SQL SECURITY INVOKER
  -- What a station's cash document, bank line or settlement document (RO)
  -- of the kind p_rodzaj is completed with, on insert and on change alike
  -- (opng_kasabank_bi, _bu): the dates follow the issue date and the
  -- amount's sign the kind (money out negative, RO corrections negative).
BEGIN
  SET p_datasprzed = p_datawystaw;
  IF p_rodzaj NOT IN (43, 44, 45, 48, 49, 55, 56, 88, 89) THEN
    SET p_datawplywu = p_datawystaw;
  END IF;
  IF p_rodzaj IN (20, 21, 36, 37, 55, 56, 88, 89) THEN
    SET p_dataplatnosci = p_datawystaw;
  END IF;
  IF p_rodzaj IN (21, 37, 56) THEN
    SET p_zaplacono = -ABS(p_zaplacono);
  ELSEIF p_rodzaj IN (20, 36, 55) THEN
    SET p_zaplacono = ABS(p_zaplacono);
  ELSEIF p_rodzaj IN (48, 49) THEN
    SET p_brutto = -ABS(p_brutto);
  ELSEIF p_rodzaj IN (43, 44) THEN
    SET p_brutto = ABS(p_brutto);
  END IF;
END
