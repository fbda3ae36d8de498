CREATE OR REPLACE PROCEDURE _opng_kwota_rozrach_set(IN p_rodzaj INT, IN p_rozrachunek INT,
                                                    IN p_netto_do_rozrach DECIMAL(19,4), IN p_netto DECIMAL(19,4),
                                                    IN p_brutto DECIMAL(19,4), IN p_zaplacono DECIMAL(19,4),
                                                    IN p_kurs_rozliczen DECIMAL(19,4), IN p_waluta INT,
                                                    IN p_nettowal DECIMAL(19,4), IN p_bruttowal DECIMAL(19,4),
                                                    INOUT p_ckwota DECIMAL(19,4), INOUT p_ckwotawal DECIMAL(19,4))
  NO SQL SQL SECURITY INVOKER
  -- A document header's settled amounts where its save left them 0: the
  -- base amount by _opng_kwota_rozrach; in the document's currency a
  -- document in złoty the same, a cash or bank document what was paid, a
  -- foreign-currency invoice its net or gross in the currency. An amount
  -- the save wrote stays, and so do both of a kind whose amount is typed.
BEGIN
  DECLARE v_kwota DECIMAL(19,4) DEFAULT _opng_kwota_rozrach(p_rodzaj, p_rozrachunek, p_netto_do_rozrach, p_netto,
                                                            p_brutto, p_zaplacono, p_kurs_rozliczen);
  IF v_kwota IS NOT NULL THEN
    IF IFNULL(p_ckwota, 0) = 0 THEN
      SET p_ckwota = v_kwota;
    END IF;
    IF IFNULL(p_ckwotawal, 0) = 0 THEN
      SET p_ckwotawal = CASE
        WHEN p_rodzaj IN (20, 21, 22, 36, 37, 38, 63) THEN ROUND(ABS(IFNULL(p_zaplacono, 0)), 2)
        WHEN IFNULL(p_waluta, 0) <= 0 THEN p_ckwota
        ELSE IF(IFNULL(p_netto_do_rozrach, 0) <> 0, IFNULL(p_nettowal, 0), IFNULL(p_bruttowal, 0)) END;
    END IF;
  END IF;
END
