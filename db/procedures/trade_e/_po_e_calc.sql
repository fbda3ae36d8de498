CREATE OR REPLACE PROCEDURE _po_e_calc(
  IN mode INT, IN korekta INT, IN foreign_cur INT, IN pc INT, IN pw INT, IN fee_on INT,
  INOUT Q DECIMAL(65,30), INOUT C DECIMAL(65,30), INOUT W DECIMAL(65,30), INOUT R DECIMAL(65,30),
  INOUT CR DECIMAL(65,30), INOUT CNPL DECIMAL(65,30), INOUT NW DECIMAL(65,30), INOUT N DECIMAL(65,30),
  IN V DECIMAL(65,30), INOUT VT DECIMAL(65,30), INOUT G DECIMAL(65,30), INOUT GW DECIMAL(65,30),
  INOUT CB DECIMAL(65,30), INOUT CWR DECIMAL(65,30), IN K DECIMAL(65,30), IN KN DECIMAL(65,30),
  IN CLO DECIMAL(65,30), IN FEE DECIMAL(65,30))
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- The position calculator of the documents (the program's
  -- CalcPositionEngine) in the server's DECIMAL arithmetic: quantity Q, list
  -- price C, co-payment W and discount R in percent, price after discount CR,
  -- net value in currency NW and in PLN N, VAT rate V as a fraction, VAT VT,
  -- gross G and in currency GW, gross price CB, the discount's value CWR,
  -- rate K (0 counts as 1), acquisition cost KN, duty CLO, product fee FEE.
  -- mode is the calculation mode 0..7; any other computes the price steps
  -- and the discount's value only. pc and pw are the price decimals in the
  -- base and in a foreign currency. Both implementations pass the golden
  -- cases of trade/core/tests/data/position_calc_cases.tsv.
BEGIN
  DECLARE P INT;
  DECLARE PR1, NP, TYPED DECIMAL(65,30);
  IF K = 0 THEN SET K = 1; END IF;
  SET P = IF(K <> 1 OR foreign_cur <> 0, pw, pc);
  SET R = _po_e_r(R, 2);
  SET CNPL = _po_e_e4(C * K);
  IF mode IN (0, 1, 2, 3, 4, 5, 6, 7) THEN
    SET PR1 = IF(W <> 0, _po_e_r(C * (1 - W / 100), P), C);
    SET CR = IF(R <> 0, _po_e_r(PR1 * (1 - R / 100), P), PR1);
    SET CR = _po_e_r(CR, P);
  END IF;
  IF mode IN (0, 1, 2, 6) THEN
    IF mode = 0 OR Q = 0 THEN
      SET NW = _po_e_r(CR * Q, 2);
    ELSE
      SET CR = _po_e_r(NW / Q, P);
      IF mode = 2 THEN
        SET R = IF(C > 0, ROUND(100 - 100 * CR / C, 4), 0);
      ELSE
        SET C = IF(R > 0 AND R < 100, _po_e_r(CR / (1 - R / 100), P), _po_e_r(CR, P));
        SET CNPL = _po_e_e4(C * K);
      END IF;
    END IF;
    SET NP = _po_e_r(NW * K, 2);
    SET N = _po_e_r(NP + CLO + KN, 2);
    IF fee_on <> 0 THEN SET N = N + _po_e_r(FEE * Q, 2); END IF;
    IF mode <> 6 THEN SET VT = _po_e_r(N * V, 2); END IF;
    SET G = _po_e_r(N + VT, 2);
    SET CB = ROUND(_po_e_e4(CR * (1 + V)), 2);
  ELSEIF mode = 3 THEN
    IF Q <> 0 THEN
      SET NW = _po_e_r(CR * Q, 2);
      SET NP = _po_e_r(NW * K, 2);
      SET N = _po_e_r(NP + CLO + KN, 2);
      IF fee_on <> 0 THEN SET N = N + _po_e_r(FEE * Q, 2); END IF;
      SET VT = _po_e_r(N * V, 2);
      SET G = _po_e_r(N + VT, 2);
      SET CB = ROUND(_po_e_e4(CR * (1 + V)), 2);
      SET G = ROUND(_po_e_e4(CB * Q), 2);
      SET N = _po_e_r(G / (1 + V), 2); SET NW = _po_e_r(N / K, 2); SET VT = _po_e_r(G - N, 2);
    ELSE
      SET NW = 0, N = 0, VT = 0, CB = 0, G = 0, GW = 0;
    END IF;
  ELSEIF mode IN (4, 5, 7) THEN
    IF mode = 4 THEN
      SET CB = IF(Q > 0, ROUND(ROUND(ROUND(G / K, 4) / Q, 4), 2), ROUND(ROUND(G / K, 4), 2));
      SET TYPED = CB;
    ELSE
      SET TYPED = CB;
      IF R <> 100 THEN
        SET CB = IF(mode = 5, _po_e_e4(CB * (1 - R / 100)), _po_e_r(CB * (1 - R / 100), 2));
      END IF;
      SET G = ROUND(_po_e_e4(CB * Q), 2);
    END IF;
    SET N = _po_e_r(G / (1 + V), 2); SET NW = _po_e_r(N / K, 2); SET VT = _po_e_r(G - N, 2);
    IF Q <> 0 THEN SET CR = _po_e_r(NW / Q, 2);
    ELSEIF korekta = 0 THEN SET CR = 0;
    END IF;
    SET C = IF(R <> 100, _po_e_r(CR / (1 - R / 100), P), CR);
    SET CNPL = _po_e_e4(C * K);
    SET CB = TYPED;
  END IF;
  IF mode IN (0, 1, 2) THEN SET GW = _po_e_r(NW * (1 + V), 2);
  ELSEIF mode = 3 AND Q <> 0 THEN SET GW = _po_e_r(G / K, 2);
  ELSEIF mode = 4 THEN SET GW = _po_e_r(G / K, 2);
  ELSEIF mode = 5 THEN SET GW = _po_e_r(_po_e_e4(Q * CB) * (1 - R / 100), 2);
  ELSEIF mode = 7 THEN SET GW = _po_e_r(_po_e_r(CB * (1 - R / 100), 2) * Q, 2);
  END IF;
  SET CWR = IF(R <> 100, _po_e_r(N * R / (100 - R), 2), _po_e_r(N, 2));
END
